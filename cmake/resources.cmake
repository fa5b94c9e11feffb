# Fills resources/ beside the programs. The scripts themselves render only what has changed.

find_package(Python3 3.11 REQUIRED COMPONENTS Interpreter)
set(KETTLE_RESOURCES ${CMAKE_BINARY_DIR}/resources)

# Runs a command whenever a file below `folder` has changed.
function(kettle_resource_step name folder)
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${folder}/*)
    list(FILTER inputs EXCLUDE REGEX "__pycache__")
    add_custom_command(OUTPUT ${name}.stamp
        COMMAND ${ARGN}
        COMMAND ${CMAKE_COMMAND} -E touch ${name}.stamp
        DEPENDS ${inputs}
        COMMENT "Making the ${name}")
    add_custom_target(${name} DEPENDS ${name}.stamp)
    add_dependencies(resources ${name})
endfunction()

add_custom_target(resources ALL)
kettle_resource_step(pictures art Python3::Interpreter -B ${CMAKE_SOURCE_DIR}/art/render.py ${KETTLE_RESOURCES})
kettle_resource_step(font art Python3::Interpreter -B ${CMAKE_SOURCE_DIR}/art/font.py ${KETTLE_RESOURCES})
kettle_resource_step(sounds sound Python3::Interpreter -B ${CMAKE_SOURCE_DIR}/sound/render.py ${KETTLE_RESOURCES})
kettle_resource_step(lists data ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${KETTLE_RESOURCES})

foreach(face OpenSans-Regular OpenSans-Bold Quicksand-Bold)
    find_file(FONT_${face} ${face}.ttf REQUIRED
        PATHS /usr/share/fonts /usr/local/share/fonts
        PATH_SUFFIXES truetype/open-sans truetype/quicksand open-sans quicksand TTF)
    configure_file(${FONT_${face}} ${KETTLE_RESOURCES}/fonts/${face}.ttf COPYONLY)
endforeach()
