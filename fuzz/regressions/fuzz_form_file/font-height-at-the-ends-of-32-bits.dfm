object Form1: TForm1
  object Label1: TLabel
    Font.Height = -2147483648
  end
  object Label2: TLabel
    Font.Height = 2147483647
  end
end
