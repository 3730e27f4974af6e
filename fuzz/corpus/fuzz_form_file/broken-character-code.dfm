object Form1: TForm1
  Caption = #0#256'x'
end
