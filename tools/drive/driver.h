#pragma once

#include <string>
#include <string_view>

#include "app/app.h"
#include "drive/virtual_host.h"
#include "engine/io/json_fwd.h"

namespace kettle::drive {

class Words;

// The app on a virtual host, behind kettle-drive's commands.
class Driver {
public:
    Driver(const VirtualHost::Options& options, const Launch& launch);
    ~Driver();

    // Carries a line out and answers one line of JSON, whatever the line says.
    std::string answer(std::string_view line);
    // Tells the app of its exit, unless it has asked for one itself, and answers whether every save reached
    // the disk then.
    [[nodiscard]] bool quit();

private:
    Json wait(Words& words);
    template <Touch::Phase phase>
    Json touch(Words& words);
    Json key(Words& words);
    Json system(Words& words);
    Json skip(Words& words);
    Json alert(Words& words);
    Json emit(Words& words);
    Json stub(Words& words);
    Json panel(Words& words);
    Json tree(Words& words);
    Json state(Words& words);
    Json events(Words& words);
    Json shot(Words& words);
    Json bench(Words& words);

    VirtualHost host_;
    App app_;
};

}  // namespace kettle::drive
