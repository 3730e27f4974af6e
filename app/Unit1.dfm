object Form1: TForm1
  Left = -56
  Top = 289
  Width = 838
  Height = 558
  Caption = 'Simulation d'#39'un bateau'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  WindowState = wsMaximized
  object OpenGLPanel1: TOpenGLPanel
    Left = 0
    Top = 0
    Width = 496
    Height = 524
    Align = alClient
    TabOrder = 0
    PFDFlags = [f_PFD_DRAW_TO_WINDOW, f_PFD_SUPPORT_OPENGL, f_PFD_DOUBLEBUFFER]
    Font3D_Type.Charset = ANSI_CHARSET
    Font3D_Type.Color = clWindowText
    Font3D_Type.Height = -9
    Font3D_Type.Name = 'Arial'
    Font3D_Type.Style = []
    Font3D_Extrustion = 0.100000001490116
    Font2D_Type.Charset = ANSI_CHARSET
    Font2D_Type.Color = clWindowText
    Font2D_Type.Height = -9
    Font2D_Type.Name = 'Arial'
    Font2D_Type.Style = []
    OnInit = OpenGLPanel1Init
    OnPaint = OpenGLPanel1Paint
    OnResize = OpenGLPanel1Resize
  end
  object Panel1: TPanel
    Left = 496
    Top = 0
    Width = 334
    Height = 524
    Align = alRight
    TabOrder = 1
    object Label1: TLabel
      Left = 24
      Top = 40
      Caption = 'V'
    end
    object Label8: TLabel
      Left = 24
      Top = 80
      Caption = 'fv'
    end
    object Label9: TLabel
      Left = 24
      Top = 104
      Caption = 'fg'
    end
    object Label3: TLabel
      Left = 0
      Top = 128
      Caption = #233'tat:'
    end
    object Label4: TLabel
      Left = 16
      Top = 152
      Caption = 'etat.x'
    end
    object Label5: TLabel
      Left = 16
      Top = 184
      Caption = 'etat.y'
    end
    object Label7: TLabel
      Left = 8
      Top = 216
      Caption = 'etat.omega'
    end
    object Label2: TLabel
      Left = 16
      Top = 248
      Caption = 'etat.v : '
    end
    object Label6: TLabel
      Left = 8
      Top = 408
      Caption = 'etat.theta(deg)'
    end
    object Label17: TLabel
      Left = 48
      Top = 552
      Caption = 'direction'
    end
    object Label18: TLabel
      Left = 32
      Top = 584
      Caption = 'vitesse cam'
    end
    object Label20: TLabel
      Left = 48
      Top = 624
      Caption = 'hauteur'
    end
    object ButtonStart: TButton
      Left = 72
      Top = 8
      Width = 89
      Height = 25
      Caption = 'Start'
      TabOrder = 0
      OnClick = ButtonStartClick
      OnKeyPress = ButtonStartKeyPress
    end
    object TrackBar5: TTrackBar
      Left = 40
      Top = 32
      Width = 150
      Height = 45
      Max = 20
      Position = 10
      TabOrder = 11
    end
    object Edit7: TEdit
      Left = 48
      Top = 72
      Width = 121
      Height = 21
      TabOrder = 6
    end
    object Edit8: TEdit
      Left = 48
      Top = 104
      Width = 121
      Height = 21
      TabOrder = 7
    end
    object Edit3: TEdit
      Left = 64
      Top = 144
      Width = 121
      Height = 21
      TabOrder = 2
      OnEnter = ButtonStartClick
    end
    object Edit4: TEdit
      Left = 64
      Top = 176
      Width = 121
      Height = 21
      TabOrder = 3
    end
    object Edit2: TEdit
      Left = 64
      Top = 240
      Width = 121
      Height = 21
      TabOrder = 1
      OnEnter = ButtonStartClick
    end
    object Edit6: TEdit
      Left = 64
      Top = 208
      Width = 121
      Height = 21
      TabOrder = 5
    end
    object Edit5: TEdit
      Left = 88
      Top = 400
      Width = 121
      Height = 21
      TabOrder = 4
    end
    object Memo1: TMemo
      Left = 197
      Top = 24
      Width = 124
      Height = 353
      Lines.Strings = (
        'Memo1')
      TabOrder = 8
    end
    object TrackBar3: TTrackBar
      Left = 88
      Top = 544
      Width = 150
      Height = 41
      Min = -200
      Max = 200
      Position = -50
      TabOrder = 9
    end
    object TrackBar4: TTrackBar
      Left = 88
      Top = 576
      Width = 150
      Height = 45
      Min = -100
      Max = 100
      TabOrder = 10
    end
    object TrackBar6: TTrackBar
      Left = 88
      Top = 616
      Width = 150
      Height = 45
      Min = 5
      Max = 100
      Position = 20
      TabOrder = 12
    end
  end
  object TimerAffichage: TTimer
    OnTimer = TimerAffichageClock
  end
  object TimerdT: TTimer
    Interval = 500
    OnTimer = TimerdTClock
  end
end
