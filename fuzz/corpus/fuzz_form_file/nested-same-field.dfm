object Form1: TForm1
  object Panel1: TPanel
    object Panel1: TPanel
      object Panel1: TPanel
      end
    end
  end
end
