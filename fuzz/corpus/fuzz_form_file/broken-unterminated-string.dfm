object Form1: TForm1
  Caption = 'never closed
end
