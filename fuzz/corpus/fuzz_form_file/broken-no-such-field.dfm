object Form1: TForm1
  object Panel9: TPanel
  end
end
