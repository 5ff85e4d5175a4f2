object Form1: TForm1
  Left = 287
  Top = 189
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Chainaroo'
  ClientHeight = 433
  ClientWidth = 456
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'Arial'
  Font.Style = []
  Icon = 'program-icon.xpm'
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 15
  object OutWaveEdit: TEdit
    Left = 16
    Top = 24
    Width = 345
    Height = 23
    TabOrder = 0
    Text = 'linked.wav'
  end
  object OutWaveBitBtn: TBitBtn
    Left = 368
    Top = 24
    Width = 73
    Height = 25
    Caption = '&Save to...'
    Glyph = 'open-folder.xpm'
    NumGlyphs = 1
    TabOrder = 1
    OnClick = OutWaveBitBtnClick
  end
  object GoBitBtn: TBitBtn
    Left = 360
    Top = 376
    Width = 89
    Height = 49
    Caption = '&Go!'
    TabOrder = 2
    OnClick = GoBitBtnClick
  end
  object PlayBitBtn: TBitBtn
    Left = 368
    Top = 240
    Width = 75
    Height = 25
    Caption = '&Play one'
    Glyph = 'play.xpm'
    NumGlyphs = 2
    TabOrder = 3
    OnClick = PlayBitBtnClick
  end
  object AddBitBtn: TBitBtn
    Left = 368
    Top = 72
    Width = 75
    Height = 25
    Caption = '&Add...'
    TabOrder = 4
    OnClick = AddBitBtnClick
  end
  object DelBitBtn: TBitBtn
    Left = 368
    Top = 104
    Width = 75
    Height = 25
    Caption = 'De&l'
    TabOrder = 5
    OnClick = DelBitBtnClick
  end
  object UpBitBtn: TBitBtn
    Left = 368
    Top = 152
    Width = 75
    Height = 25
    Caption = '&Up'
    Glyph = 'up-arrow.xpm'
    NumGlyphs = 2
    TabOrder = 6
    OnClick = UpBitBtnClick
  end
  object DownBitBtn: TBitBtn
    Left = 368
    Top = 184
    Width = 75
    Height = 25
    Caption = '&Down'
    Glyph = 'down-arrow.xpm'
    NumGlyphs = 2
    TabOrder = 7
    OnClick = DownBitBtnClick
  end
  object SetOptBitBtn: TBitBtn
    Left = 280
    Top = 400
    Width = 59
    Height = 25
    Caption = '&Config...'
    TabOrder = 8
    OnClick = SetOptBitBtnClick
  end
  object OpenDialog1: TOpenDialog
    DefaultExt = 'wav'
    Filter = 'Wavファイル|*.wav'
    Options = [ofAllowMultiSelect]
    Title = 'リストへの追加'
  end
  object SaveDialog1: TSaveDialog
    DefaultExt = 'wav'
    FileName = 'gattai.wav'
    Filter = 'Wavファイル|*.wav'
    Options = [ofHideReadOnly]
    Title = '出力ファイル'
  end
  object ListBox1: TListBox
    Left = 16
    Top = 72
    Width = 337
    Height = 297
    Hint = 'Samples to join, in order'
    ItemHeight = 15
    MultiSelect = True
    TabOrder = 9
    OnDblClick = ListBox1DblClick
  end
  object ListOpenBitBtn: TBitBtn
    Left = 16
    Top = 384
    Width = 89
    Height = 25
    Caption = '&Open List...'
    TabOrder = 10
    OnClick = ListOpenBitBtnClick
  end
  object ListSaveBitBtn: TBitBtn
    Left = 112
    Top = 384
    Width = 89
    Height = 25
    Caption = '&Save List...'
    TabOrder = 11
    OnClick = ListSaveBitBtnClick
  end
  object OpenDialog2: TOpenDialog
    Filter = '*.*|*.*'
    Options = [ofHideReadOnly]
  end
  object SaveDialog2: TSaveDialog
    Filter = '*.*|*.*'
    Options = [ofHideReadOnly]
  end
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 91
    Height = 15
    Caption = 'Output Filename'
    FocusControl = OutWaveEdit
  end
  object Bevel1: TBevel
    Left = 8
    Top = 56
    Width = 441
    Height = 1
    Shape = bsTopLine
    Style = bsLowered
  end
  object BitBtn1: TBitBtn
    Left = 224
    Top = 400
    Width = 49
    Height = 25
    Caption = 'A&bout...'
    TabOrder = 12
    OnClick = BitBtn1Click
  end
end
