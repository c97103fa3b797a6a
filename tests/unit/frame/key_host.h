// A test host that types a queue of keys, one into the keyboard buffer at a time, and ends
// the run once the program keeps reading input that never comes.
#pragma once

#include <deque>
#include <string>

#include "platform/keyboard.h"
#include "program.h"

class KeyHost : public Host {
public:
    void Poll(Platform&, InputRead) override
    {
        if (input.keys.empty() && !script.empty()) {
            input.keys.push_back(script.front());
            script.pop_front();
            idlePolls = 0;
        } else if (input.keys.empty() && ++idlePolls > 10000) {
            throw RunEnded{1};
        }
    }
    std::int64_t NowMs() override { return 0; }

    std::deque<std::string> script;
    int idlePolls = 0;
};

// A fresh run on its own key host.
struct KeyRun {
    KeyHost host;
    Platform sys{host};
    Program p{sys};

    void Keys(std::initializer_list<std::string> keys) { host.script.insert(host.script.end(), keys); }
    // Whether the keyboard service takes keys from the host yet.
    bool KeyboardReady()
    {
        host.input.keys.push_back("k");
        const bool ready = InKey(sys) == "k";
        host.input.keys.clear();
        return ready;
    }
};

inline const std::string Enter(1, KeyEnter);
inline const std::string Esc(1, KeyEsc);
inline const std::string Backspace(1, KeyBackspace);
inline std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }
