object LayerForm: TLayerForm
  Left = 120
  Top = 80
  BorderIcons = []
  BorderStyle = bsToolWindow
  Caption = 'Layer ''test'' window'
  ClientHeight = 160
  ClientWidth = 320
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'Arial'
  Font.Style = []
  Icon = 'two-arrows.xpm'
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 15
  object NameEdit: TEdit
    Left = 16
    Top = 40
    Width = 209
    Height = 23
    TabOrder = 1
    Text = 'start.wav'
  end
  object GoBitBtn: TBitBtn
    Left = 241
    Top = 40
    Width = 65
    Height = 25
    Caption = '&Go'
    Glyph = 'two-arrows.xpm'
    NumGlyphs = 2
    TabOrder = 0
    OnClick = GoBitBtnClick
  end
  object OkBitBtn: TBitBtn
    Left = 208
    Top = 80
    Width = 75
    Height = 25
    Kind = bkOK
    TabOrder = 2
    OnClick = OkBitBtnClick
  end
  object QuietCheckBox: TCheckBox
    Left = 40
    Top = 88
    Width = 137
    Height = 17
    Caption = 'Don''t put silence'
    Checked = True
    TabOrder = 3
    OnClick = QuietCheckBoxClick
  end
  object Heading: TLabel
    Left = 16
    Top = 16
    Width = 5
    Height = 5
    Caption = 'Drafted & drawn'
    Font.Style = [fsBold]
    Font.Color = clBlack
    ParentFont = False
    ShowAccelChar = False
  end
  object Line: TBevel
    Left = 8
    Top = 120
    Width = 300
    Height = 1
    Shape = bsTopLine
  end
  object Picture: TImage
    Left = 8
    Top = 124
    Width = 32
    Height = 32
    Picture = 'two-arrows.xpm'
    Stretch = True
  end
  object PickDialog: TOpenDialog
    DefaultExt = 'wav'
    Filter = 'Wavファイル|*.wav'
    Options = [ofAllowMultiSelect]
    Title = 'リストへの追加'
  end
end
