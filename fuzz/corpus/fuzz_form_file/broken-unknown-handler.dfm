object Form1: TForm1
  object ButtonStart: TButton
    OnClick = NoSuchHandler
  end
end
