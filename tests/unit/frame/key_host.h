// A fresh run on the test host, with keys typed one into the keyboard buffer at a time; a
// run that keeps reading input that never comes fails the test.
#pragma once

#include <string>

#include "platform/keyboard.h"
#include "program.h"
#include "support/test_host.h"

struct KeyRun {
    TestHost host;
    Platform sys{host};
    Program p{sys};

    void Keys(std::initializer_list<std::string> keys) { host.keys.insert(host.keys.end(), keys); }
};

inline const std::string Enter(1, KeyEnter);
inline const std::string Esc(1, KeyEsc);
inline const std::string Backspace(1, KeyBackspace);
inline std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }
