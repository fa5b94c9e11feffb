#pragma once

#include <string>

namespace kettle {

// The studio's servers. A request to an empty host fails at once.
struct Hosts {
    std::string adServer;
    std::string houseAds;
    std::string remoteConfig;
    std::string development;
    std::string crossPromotion;
    std::string privacyNotice;
    std::string web;

    static Hosts all(const std::string& host) { return {host, host, host, host, host, host, host}; }
};

// What is decided when a build is made; cmake/settings.cmake has the defaults.
struct BuildConfig {
    std::string store;
    bool freetime = false;
    bool debug = false;
    std::string singularApiKey;
    std::string singularSecret;
    std::string adQualityAppKey;
    std::string inMobiAccountId;
    std::string mobvistaAppKey;
    std::string analyticsTrackingId;
    std::string appStorePage;
    Hosts hosts;
};

// The values of this build.
BuildConfig builtWith();

}  // namespace kettle
