object Form2: TForm2
  Left = 430
  Top = 464
  BorderIcons = []
  BorderStyle = bsToolWindow
  Caption = 'Set Mute'
  ClientHeight = 115
  ClientWidth = 322
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'Arial'
  Font.Style = []
  Icon = 'program-icon.xpm'
  PixelsPerInch = 96
  TextHeight = 15
  object MuteWaveEdit: TEdit
    Left = 16
    Top = 40
    Width = 209
    Height = 23
    TabOrder = 0
    Text = 'mute.wav'
  end
  object MuteOpenBitBtn: TBitBtn
    Left = 241
    Top = 40
    Width = 65
    Height = 25
    Caption = 'Set...'
    Glyph = 'open-folder.xpm'
    NumGlyphs = 1
    TabOrder = 1
    OnClick = MuteOpenBitBtnClick
  end
  object OkBitBtn: TBitBtn
    Left = 208
    Top = 80
    Width = 75
    Height = 25
    Cancel = True
    Kind = bkOK
    TabOrder = 2
    OnClick = OkBitBtnClick
  end
  object OpenDialog1: TOpenDialog
    FileName = '*.wav'
    Filter = '*.wav|*.wav'
    Options = [ofHideReadOnly]
  end
  object Label1: TLabel
    Left = 16
    Top = 16
    Width = 260
    Height = 15
    Caption = 'Silent sample file to put between each samples'
    FocusControl = MuteWaveEdit
  end
  object NoMuteCheckBox: TCheckBox
    Left = 40
    Top = 88
    Width = 137
    Height = 17
    Caption = 'Don''t put silence'
    Checked = False
    TabOrder = 3
    OnClick = NoMuteCheckBoxClick
  end
end
