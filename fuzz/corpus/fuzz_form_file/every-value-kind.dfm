object Form1: TForm1
  Left = $10
  Top = -20
  Width = +300
  Height = 200
  Caption = 'l'#39'exemple '#233't'#233' ''cit'#233'''' +
    ' suite'
  Color = clWindow
  Font.Charset = ANSI_CHARSET
  Font.Color = $0000FF
  Font.Height = -13
  Font.Name = 'Arial'
  Font.Style = [fsBold, fsItalic]
  WindowState = wsNormal
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 150
    Height = 200
    Align = alLeft
    Caption = 'Panel1'
    TabOrder = 0
    object ButtonStart: TButton
      Left = 8
      Top = 8
      Caption = '&Start'
      TabOrder = 1
      OnClick = ButtonStartClick
      OnKeyPress = ButtonStartKeyPress
    end
    object Edit2: TEdit
      Left = 8
      Top = 40
      Text = 'texte'
      TabOrder = 0
      OnEnter = ButtonStartClick
    end
    object Label1: TLabel
      Left = 8
      Top = 70
      Caption = ''
      ParentFont = False
    end
  end
  object Memo1: TMemo
    Left = 150
    Top = 0
    Width = 150
    Height = 100
    Align = alClient
    Lines.Strings = (
      'one'
      'two '#39'quoted'#39
      ''
      'four')
    TabOrder = 1
  end
  object TrackBar3: TTrackBar
    Min = -200
    Max = 200
    Position = -50
    TabOrder = 2
  end
  object TimerdT: TTimer
    Enabled = False
    Interval = 15
    Tag = -$7FFFFFFF
    OnTimer = TimerdTClock
  end
end
