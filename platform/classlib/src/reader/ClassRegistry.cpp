// The one registry of the classes a form description may name, with the table of
// each class's properties.
#include "reader/ClassRegistry.h"

#include <map>

#include "classlib/Bevel.h"
#include "classlib/Buttons.h"
#include "classlib/CheckBox.h"
#include "classlib/Dialogs.h"
#include "classlib/Edit.h"
#include "classlib/Form.h"
#include "classlib/Image.h"
#include "classlib/Label.h"
#include "classlib/ListBox.h"
#include "reader/PropertyWriters.h"

namespace {

// Gives every creatable class a function of the same signature, whose address fits
// ClassEntry::create.
template <class C> TComponent* Create(TComponent* owner)
{
    return new C(owner);
}

TColor ColorValue(const FormValue& value)
{
    static const EnumNames<TColor> names {{"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen},
        {"clNavy", clNavy}, {"clRed", clRed}, {"clBlue", clBlue}, {"clGray", clGray}, {"clSilver", clSilver},
        {"clWhite", clWhite}, {"clWindowText", clWindowText}, {"clWindow", clWindow}, {"clBtnFace", clBtnFace},
        {"clBtnText", clBtnText}, {"clDefault", clDefault}};
    // A number is taken as the color itself, without a check against the names, so a description
    // can use colors that have no name here.
    if (value.kind == FormValue::Kind::Integer)
        return static_cast<TColor>(value.integer);
    return EnumValue(value, names);
}

// Font.Xxx of a control's own font.
template <class Setter> PropertyEntry FontProperty(std::string_view name, Setter set)
{
    // The setter is captured by value because the entry outlives this call. The name is only a
    // view, so callers must pass text that lasts as long as the registry, such as a literal.
    return {name,
        [set](TComponent& c, const FormValue& v, const PublishedMembers&) { set(*Target<TControl>(c).Font(), v); }};
}

// The dot is part of each name: Find() compares "Font.Color" as a whole and knows no nested
// objects.
std::vector<PropertyEntry> FontProperties()
{
    return {
        FontProperty("Font.Name", [](TFont& f, const FormValue& v) { f.SetName(StringValue(v)); }),
        FontProperty(
            "Font.Height", [](TFont& f, const FormValue& v) { f.SetHeight(static_cast<int>(IntegerValue(v))); }),
        FontProperty("Font.Color", [](TFont& f, const FormValue& v) { f.SetColor(ColorValue(v)); }),
        FontProperty("Font.Style",
            [](TFont& f, const FormValue& v) {
                f.SetStyle(SetValue<TFontStyle>(v,
                    {{"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline},
                        {"fsStrikeOut", fsStrikeOut}}));
            }),
        FontProperty("Font.Charset",
            [](TFont& f, const FormValue& v) {
                // The character set may be given as a number, cast as it stands, or as one of the
                // three names below.
                if (v.kind == FormValue::Kind::Integer)
                    return f.SetCharset(static_cast<TFontCharset>(v.integer));
                f.SetCharset(EnumValue<TFontCharset>(v,
                    {{"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET},
                        {"SHIFTJIS_CHARSET", SHIFTJIS_CHARSET}}));
            }),
    };
}

// Puts several tables into one, in the order of the arguments, so that a shared group such as the
// font entries can be written once and added to a class's own.
template <class... Lists> std::vector<PropertyEntry> Join(Lists... lists)
{
    std::vector<PropertyEntry> all;
    (all.insert(all.end(), lists.begin(), lists.end()), ...);
    return all;
}

// The entries point at each other inside this object, so a copy would still point into the
// original; TheRegistry() hands out a reference for that reason. Each base link must match the
// real class hierarchy, because a base's writers are run on objects of the derived class.
struct Registry {
    // The root of every chain: its null base ends the walk in Find(). Like the other entries
    // without a create function, it serves only as a base or for the form.
    ClassEntry component {"TComponent", nullptr, nullptr, {}};
    // Non-visual components keep their place on the designer's surface; nothing uses it.
    ClassEntry nonVisual {"TComponent", &component, nullptr, {IgnoredProperty("Left"), IgnoredProperty("Top")}};
    // What is listed here reaches every visual class below, the form included, through the base
    // links.
    ClassEntry control {"TControl", &component, nullptr,
        Join(
            std::vector<PropertyEntry> {
                IntegerProperty("Left", &TControl::SetLeft),
                IntegerProperty("Top", &TControl::SetTop),
                IntegerProperty("Width", &TControl::SetWidth),
                IntegerProperty("Height", &TControl::SetHeight),
                BooleanProperty("Enabled", &TControl::SetEnabled),
                BooleanProperty("Visible", &TControl::SetVisible),
                BooleanProperty("ParentFont", &TControl::SetParentFont),
                StringProperty("Hint", &TControl::SetHint),
            },
            FontProperties())};
    // Only classes based on this entry accept the tab properties; a label, bevel or image is based
    // on control, and TabOrder is unknown there.
    ClassEntry winControl {"TWinControl", &control, nullptr,
        {IntegerProperty("TabOrder", &TWinControl::SetTabOrder), BooleanProperty("TabStop", &TWinControl::SetTabStop)}};
    // There is no create function, since the form already exists when its description is read. It
    // is also left out of byName, so a description cannot nest a TForm; FormClass() is the way to
    // it.
    ClassEntry form {"TForm", &winControl, nullptr,
        {StringProperty("Caption", &TControl::SetCaption),
            EnumProperty<TForm, TBorderStyle>("BorderStyle", &TForm::SetBorderStyle,
                {{"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable}, {"bsDialog", bsDialog},
                    {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin}}),
            SetProperty<TForm, TBorderIcon>("BorderIcons", &TForm::SetBorderIcons,
                {{"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize},
                    {"biHelp", biHelp}}),
            IntegerProperty("ClientWidth", &TForm::SetClientWidth),
            IntegerProperty("ClientHeight", &TForm::SetClientHeight), ImageProperty("Icon", &TForm::SetIcon),
            IntegerProperty("PixelsPerInch", &TForm::SetPixelsPerInch), BooleanProperty("Scaled", &TForm::SetScaled),
            IntegerProperty("TextHeight", &TForm::SetTextHeight), EventProperty("OnShow", &TForm::OnShow)}};
    // Caption and OnClick are members of TControl but are listed class by class, so a class
    // without them in its table, such as TEdit, rejects them as unknown.
    ClassEntry bitBtn {"TBitBtn", &winControl, &Create<TBitBtn>,
        {StringProperty("Caption", &TControl::SetCaption), ImageProperty("Glyph", &TBitBtn::SetGlyph),
            IntegerProperty("NumGlyphs", &TBitBtn::SetNumGlyphs),
            EnumProperty<TBitBtn, TBitBtnKind>("Kind", &TBitBtn::SetKind, {{"bkCustom", bkCustom}, {"bkOK", bkOK}}),
            BooleanProperty("Default", &TBitBtn::SetDefault), BooleanProperty("Cancel", &TBitBtn::SetCancel),
            EventProperty("OnClick", &TControl::OnClick)}};
    ClassEntry edit {"TEdit", &winControl, &Create<TEdit>,
        {StringProperty("Text", &TEdit::SetText), EventProperty("OnChange", &TEdit::OnChange)}};
    ClassEntry checkBox {"TCheckBox", &winControl, &Create<TCheckBox>,
        {StringProperty("Caption", &TControl::SetCaption), BooleanProperty("Checked", &TCheckBox::SetChecked),
            EventProperty("OnClick", &TControl::OnClick)}};
    ClassEntry label {"TLabel", &control, &Create<TLabel>,
        {StringProperty("Caption", &TControl::SetCaption), BooleanProperty("AutoSize", &TLabel::SetAutoSize),
            BooleanProperty("ShowAccelChar", &TLabel::SetShowAccelChar),
            ReferenceProperty<TLabel, TWinControl>("FocusControl", &TLabel::SetFocusControl)}};
    // MultiSelect and ExtendedSelect may come in either order, because each setter works out the
    // selection mode again from both flags.
    ClassEntry listBox {"TListBox", &winControl, &Create<TListBox>,
        {IntegerProperty("ItemHeight", &TListBox::SetItemHeight),
            BooleanProperty("MultiSelect", &TListBox::SetMultiSelect),
            BooleanProperty("ExtendedSelect", &TListBox::SetExtendedSelect),
            EventProperty("OnClick", &TControl::OnClick), EventProperty("OnDblClick", &TListBox::OnDblClick)}};
    ClassEntry bevel {"TBevel", &control, &Create<TBevel>,
        {EnumProperty<TBevel, TBevelShape>("Shape", &TBevel::SetShape,
             {{"bsBox", bsBox}, {"bsFrame", bsFrame}, {"bsTopLine", bsTopLine}, {"bsBottomLine", bsBottomLine},
                 {"bsLeftLine", bsLeftLine}, {"bsRightLine", bsRightLine}, {"bsSpacer", bsSpacer}}),
            EnumProperty<TBevel, TBevelStyle>(
                "Style", &TBevel::SetStyle, {{"bsLowered", bsLowered}, {"bsRaised", bsRaised}})}};
    ClassEntry image {"TImage", &control, &Create<TImage>,
        {ImageProperty("Picture", &TImage::SetPicture), BooleanProperty("Stretch", &TImage::SetStretch)}};
    // Being based on nonVisual, a dialog accepts Left and Top and ignores them, while Width or
    // Enabled is unknown to it.
    ClassEntry openDialog {"TOpenDialog", &nonVisual, &Create<TOpenDialog>,
        {StringProperty("DefaultExt", &TOpenDialog::SetDefaultExt),
            StringProperty("FileName", &TOpenDialog::SetFileName), StringProperty("Filter", &TOpenDialog::SetFilter),
            StringProperty("InitialDir", &TOpenDialog::SetInitialDir), StringProperty("Title", &TOpenDialog::SetTitle),
            SetProperty<TOpenDialog, TOpenOption>("Options", &TOpenDialog::SetOptions,
                {{"ofReadOnly", ofReadOnly}, {"ofOverwritePrompt", ofOverwritePrompt},
                    {"ofHideReadOnly", ofHideReadOnly}, {"ofNoChangeDir", ofNoChangeDir}, {"ofShowHelp", ofShowHelp},
                    {"ofNoValidate", ofNoValidate}, {"ofAllowMultiSelect", ofAllowMultiSelect},
                    {"ofExtensionDifferent", ofExtensionDifferent}, {"ofPathMustExist", ofPathMustExist},
                    {"ofFileMustExist", ofFileMustExist}, {"ofCreatePrompt", ofCreatePrompt},
                    {"ofShareAware", ofShareAware}, {"ofNoReadOnlyReturn", ofNoReadOnlyReturn},
                    {"ofNoTestFileCreate", ofNoTestFileCreate}, {"ofNoNetworkButton", ofNoNetworkButton},
                    {"ofNoLongNames", ofNoLongNames}, {"ofOldStyleDialog", ofOldStyleDialog},
                    {"ofNoDereferenceLinks", ofNoDereferenceLinks}, {"ofEnableIncludeNotify", ofEnableIncludeNotify},
                    {"ofEnableSizing", ofEnableSizing}})}};
    // The empty table is enough: Find() goes on to openDialog and then nonVisual, so the save
    // dialog takes every property of the open dialog and differs only in what is created.
    ClassEntry saveDialog {"TSaveDialog", &openDialog, &Create<TSaveDialog>, {}};

    // Must stay the last member, since it reads the names of entries initialized before it. A new
    // class needs a line here as well as its entry, or FindClass() answers null for it. The keys
    // are views of the entries' own names, so the two cannot drift apart.
    std::map<std::string_view, const ClassEntry*, std::less<>> byName {{bitBtn.name, &bitBtn}, {edit.name, &edit},
        {checkBox.name, &checkBox}, {label.name, &label}, {listBox.name, &listBox}, {bevel.name, &bevel},
        {image.name, &image}, {openDialog.name, &openDialog}, {saveDialog.name, &saveDialog}};
};

const Registry& TheRegistry()
{
    // Built at the first call and constant from then on, so the entry pointers that FindClass()
    // and Find() return stay valid while the program runs.
    static const Registry registry;
    return registry;
}

} // namespace

const PropertyEntry* ClassEntry::Find(std::string_view property) const
{
    // The class's own table is searched before its bases, so an entry there would hide one of the
    // same name further up. For "Left" on a TEdit the walk goes through edit and winControl and
    // ends in control.
    for (const ClassEntry* entry = this; entry != nullptr; entry = entry->base) {
        for (const PropertyEntry& candidate : entry->properties) {
            // The match is exact, including upper and lower case: "left" does not find "Left".
            if (candidate.name == property)
                return &candidate;
        }
    }
    return nullptr;
}

const ClassEntry* FindClass(std::string_view name)
{
    const auto& byName = TheRegistry().byName;
    const auto found = byName.find(name);
    // An unknown name is an ordinary answer here, not an error; the loader turns the null into a
    // message that names the component.
    return found == byName.end() ? nullptr : found->second;
}

const ClassEntry& FormClass()
{
    return TheRegistry().form;
}
