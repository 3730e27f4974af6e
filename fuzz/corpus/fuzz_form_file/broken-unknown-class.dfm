object Form1: TForm1
  object Panel1: TUnknownPanel
  end
end
