// The SDL2 window host. FIXME: placeholder until the window lands.
