#pragma once

#include <string_view>

namespace kettle::ads {

// The mediation settings until the ad server has answered. The networks' ids are made up.
inline constexpr std::string_view lib_ads_settings = R"({
    "c": "-- Default Country --", "cc": "00", "eu": "0",
    "d": "2018-05-20", "ts": "2018-05-21 14:47:06",
    "a": "kettle_tots", "u": "1", "uh": "6",
    "h": "game_restart, minigame_finished, minigame_exit", "tba": "60",
    "s": {
        "play": [
            {"p": "chartboost", "ty": "interstitial", "pr": 1, "cap": "1", "fpe": 1, "mid": 0,
             "pid": "000000000000000000000001", "sid": "0000000000000000000000000000000000000001",
             "tid": "42", "v": "9", "we": "3", "t": "60", "s": 0, "f": 0, "par": ""},
            {"p": "admob", "ty": "interstitial", "pr": 7, "cap": "1", "fpe": 0, "mid": 0,
             "pid": "ca-app-pub-0000000000000000/0000000011", "sid": "ca-app-pub-0000000000000000~0000000001",
             "tid": "", "v": "9", "we": "1", "t": "60", "s": 0, "f": 0, "par": ""}
        ],
        "itunes": [
            {"p": "chartboost", "ty": "interstitial", "pr": 1, "cap": "1", "fpe": 1, "mid": 0,
             "pid": "000000000000000000000002", "sid": "0000000000000000000000000000000000000002",
             "tid": "142", "v": "2", "we": "1", "t": "60", "s": 0, "f": 0, "par": ""},
            {"p": "admob", "ty": "interstitial", "pr": 2, "cap": "1", "fpe": 0, "mid": 0,
             "pid": "ca-app-pub-0000000000000000/0000000021", "sid": "ca-app-pub-0000000000000000~0000000002",
             "tid": "", "v": "2", "we": "1", "t": "60", "s": 0, "f": 0, "par": ""},
            {"p": "chartboost", "ty": "interstitial", "pr": 3, "cap": "1", "fpe": 1, "mid": 0,
             "pid": "000000000000000000000002", "sid": "0000000000000000000000000000000000000002",
             "tid": "142", "v": "2", "we": "1", "t": "60", "s": 0, "f": 0, "par": ""},
            {"p": "applovin", "ty": "interstitial", "pr": 4, "cap": "1", "fpe": 0, "mid": 0,
             "pid": "pre-set", "sid": "",
             "tid": "", "v": "2", "we": "1", "t": "60", "s": 0, "f": 0, "par": ""},
            {"p": "unityads", "ty": "interstitial_video", "pr": 5, "cap": "1", "fpe": 0, "mid": 0,
             "pid": "100002", "sid": "video",
             "tid": "", "v": "2", "we": "1", "t": "60", "s": 0, "f": 0, "par": ""},
            {"p": "admob", "ty": "banner", "pr": 1, "cap": "1", "fpe": 0, "mid": 0,
             "pid": "ca-app-pub-0000000000000000/0000000022", "sid": "ca-app-pub-0000000000000000~0000000002",
             "tid": "", "v": "2", "we": "1", "t": 0, "s": 0, "f": 0, "par": ""}
        ]
    }
})";

}  // namespace kettle::ads
