object Form1: TForm1
  Nonsense = 1
end
