object Form1: TForm1
  Align = alNowhere
  Font.Style = [fsBold, fsNone
end
