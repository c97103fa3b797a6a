# The page: the program built by Emscripten into plandor.js, plandor.wasm and plandor.data
# (the shipped data files) beside index.html and page.js. The core's sources without the
# window host, the PNG writer and the JSON dump; fast_float and {fmt} come as headers from
# the build machine, through a folder that holds only them.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(PLANDOR_HEADER_ROOT /usr/include CACHE PATH "where fast_float/ and fmt/ are")

file(GLOB_RECURSE PLANDOR_WEB_SOURCES CONFIGURE_DEPENDS src/*.cpp)
list(FILTER PLANDOR_WEB_SOURCES EXCLUDE REGEX ".*/src/(main|dump)\\.cpp$")
list(FILTER PLANDOR_WEB_SOURCES EXCLUDE REGEX ".*/src/platform/(host_sdl|png)\\.cpp$")
# No Cairo in the browser: the print renderers refuse (PF cannot save there).
list(FILTER PLANDOR_WEB_SOURCES EXCLUDE REGEX ".*/src/print/render\\.cpp$")

set(PLANDOR_WEB_INCLUDE ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${PLANDOR_WEB_INCLUDE})
foreach(library fast_float fmt)
    file(CREATE_LINK ${PLANDOR_HEADER_ROOT}/${library} ${PLANDOR_WEB_INCLUDE}/${library} SYMBOLIC)
endforeach()

# The shipped data files and the vector font, as the native build lays them out.
set(PLANDOR_WEB_DATA ${CMAKE_BINARY_DIR}/share/plandor)
file(GLOB PLANDOR_DATA_FILES LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set(PLANDOR_DATA_COPIES)
foreach(file ${PLANDOR_DATA_FILES})
    get_filename_component(name ${file} NAME)
    configure_file(${file} ${PLANDOR_WEB_DATA}/${name} COPYONLY)
    list(APPEND PLANDOR_DATA_COPIES ${PLANDOR_WEB_DATA}/${name})
endforeach()
add_custom_command(
    OUTPUT ${PLANDOR_WEB_DATA}/text.fnt
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_font.py ${CMAKE_SOURCE_DIR}/data/font/glyphs.txt ${PLANDOR_WEB_DATA}/text.fnt
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_font.py ${CMAKE_SOURCE_DIR}/data/font/glyphs.txt
    COMMENT "Building the vector font")
add_custom_target(plandor_font ALL DEPENDS ${PLANDOR_WEB_DATA}/text.fnt)

# The page's own files beside the program.
foreach(file index.html page.js)
    configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()

add_executable(plandor ${PLANDOR_WEB_SOURCES})
set_target_properties(plandor PROPERTIES SUFFIX ".js"
                      LINK_DEPENDS "${PLANDOR_DATA_COPIES};${PLANDOR_WEB_DATA}/text.fnt")
add_dependencies(plandor plandor_font)
target_include_directories(plandor PRIVATE src ${PLANDOR_WEB_INCLUDE})
target_compile_options(plandor PRIVATE ${PLANDOR_WARNINGS} -fexceptions)
# The one version, as the native build has it.
target_compile_definitions(plandor PRIVATE PLANDOR_VERSION="${PROJECT_VERSION}"
    PLANDOR_VERSION_SHORT="${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
target_link_options(plandor PRIVATE
    -fexceptions
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS']"
    --preload-file ${PLANDOR_WEB_DATA}@/data)
