# What a build is made for. Set these with -D, for example: cmake --preset release -DKETTLE_STORE=itunes

set(KETTLE_STORE play CACHE STRING "The store: play, itunes, amazon, windows or velmora")
set_property(CACHE KETTLE_STORE PROPERTY STRINGS play itunes amazon windows velmora)
option(KETTLE_FREETIME "The kids edition of the amazon store" OFF)
option(KETTLE_DEBUG "Debug log, on-screen errors, test ads and debug panels" OFF)

set(KETTLE_SINGULAR_API_KEY nilopa_3c5d9b10 CACHE STRING "Key of the attribution service")
set(KETTLE_SINGULAR_SECRET 5b1e08a2c6f3d7940e8b2a61c5d3f790 CACHE STRING "Secret of the attribution service")
set(KETTLE_ADQUALITY_APP_KEY b3e81c42 CACHE STRING "Key of the ad-quality service")
set(KETTLE_INMOBI_ACCOUNT_ID 00000000000000000000000000000001 CACHE STRING "The studio's account at InMobi")
set(KETTLE_MOBVISTA_APP_KEY 00000000000000000000000000000002 CACHE STRING "The game's key at Mobvista")
set(KETTLE_ANALYTICS_TRACKING_ID UA-00000000-1 CACHE STRING "Tracking id of the web analytics")
set(KETTLE_APP_STORE_PAGE /app/kettle-tots/id0000000000 CACHE STRING "Path of the game's App Store page")

# The studio's hosts. Nothing is sent to one that is empty.
set(KETTLE_HOST_ADS "" CACHE STRING "Host of the mediation settings")
set(KETTLE_HOST_HOUSE_ADS "" CACHE STRING "Host of the house ads")
set(KETTLE_HOST_CONFIG "" CACHE STRING "Host of the remote configuration")
set(KETTLE_HOST_DEVELOPMENT "" CACHE STRING "Development server, for the debug panels")
set(KETTLE_HOST_CROSSPROMO "" CACHE STRING "Host of the cross-promotion creatives")
set(KETTLE_HOST_PRIVACY "" CACHE STRING "Host of the privacy notice")
set(KETTLE_HOST_WEB "" CACHE STRING "Host of the games list and the privacy policy")

configure_file(cmake/build_values.h.in generated/build_values.h)
set_source_files_properties(src/frame/build_config.cpp PROPERTIES INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/generated)
