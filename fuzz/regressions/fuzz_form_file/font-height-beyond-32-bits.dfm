object Form1: TForm1
  Font.Height = 711111111111111
end
