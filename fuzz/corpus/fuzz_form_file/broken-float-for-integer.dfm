object Form1: TForm1
  object TimerdT: TTimer
    Interval = 1.5e1
  end
end
