object Form1: TForm1
  Caption = (x)
end
