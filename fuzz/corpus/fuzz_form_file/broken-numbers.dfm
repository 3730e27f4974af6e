object Form1: TForm1
  Left = $
  Top = 1.2.3
end
