object Form3: TForm3
  Left = 359
  Top = 320
  BorderIcons = []
  BorderStyle = bsSingle
  Caption = 'About'
  ClientHeight = 184
  ClientWidth = 369
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'Arial'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 15
  object Bevel1: TBevel
    Left = 8
    Top = 8
    Width = 353
    Height = 169
    Shape = bsFrame
    Style = bsLowered
  end
  object Label1: TLabel
    Left = 168
    Top = 120
    Width = 88
    Height = 15
    Caption = 'Programmed by'
  end
  object Label2: TLabel
    Left = 184
    Top = 144
    Width = 115
    Height = 15
    Caption = 'The Chainaroo team'
    Font.Charset = ANSI_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Image1: TImage
    Left = 24
    Top = 16
    Width = 129
    Height = 129
    Picture = 'program-icon.xpm'
    Stretch = True
  end
  object BitBtn1: TBitBtn
    Left = 168
    Top = 16
    Width = 185
    Height = 41
    Kind = bkOK
    TabOrder = 0
    OnClick = BitBtn1Click
  end
  object Label3: TLabel
    Left = 168
    Top = 72
    Width = 147
    Height = 15
    Caption = 'Icon Designed & drafted by'
    ShowAccelChar = False
  end
  object Label4: TLabel
    Left = 184
    Top = 96
    Width = 115
    Height = 15
    Caption = 'The Chainaroo team'
    Font.Charset = ANSI_CHARSET
    Font.Color = clBlack
    Font.Height = -12
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label5: TLabel
    Left = 48
    Top = 152
    Width = 79
    Height = 15
    Caption = 'Version 1.1.0e'
  end
end
