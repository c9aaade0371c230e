print("check later")
