# Game controllers on the real SDL2 backend, driven by SDL's virtual joystick without a display.
bw_test(kit_pad kit)
