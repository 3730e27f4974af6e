object Form1: TForm2
end
