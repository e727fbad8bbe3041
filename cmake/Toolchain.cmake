# Compiler settings, and the layout that the build tree shares with an installation.

set(RECASTER_SANITIZERS "" CACHE STRING "Value of -fsanitize=, such as address,undefined")
option(RECASTER_HARDENING "Build with the hardening that Debian's dpkg-buildflags gives its packages" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror)
add_compile_definitions(QT_DISABLE_DEPRECATED_BEFORE=0x060400 QT_NO_FOREACH)
add_link_options(LINKER:--as-needed)

if(RECASTER_SANITIZERS)
    add_compile_options(-fsanitize=${RECASTER_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${RECASTER_SANITIZERS})
endif()

# Fortified functions, stack protection and a read-only, fully resolved relocation table. The optimisation and the
# debugging information stay the build type's, and the paths are mapped below: Debian's maps name the folder that
# cmake runs in, which need not be that of the sources.
if(RECASTER_HARDENING)
    find_program(DPKG_BUILDFLAGS dpkg-buildflags)
endif()
if(RECASTER_HARDENING AND DPKG_BUILDFLAGS)
    set(debian_options "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
        "DEB_CXXFLAGS_MAINT_STRIP=-g -O2")
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env ${debian_options} ${DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        if(kind STREQUAL LDFLAGS)
            add_link_options(${flags})
        else()
            add_compile_options(${flags})
        endif()
    endforeach()
elseif(RECASTER_HARDENING)
    # What those options give on Debian 12, and position-independent programs, which Debian's compiler makes by default.
    message(NOTICE "dpkg-buildflags is missing: hardening with the compiler flags that it gives on Debian 12")
    add_compile_options(-Wdate-time -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

# What is built to be shipped names its files relative to the sources and the build's folder, so that the same commit
# gives the same package from any clone. A debug build keeps the full paths, by which a debugger finds the sources.
# ccache, whose base folder is that of the sources, shares its results between clones all the same.
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>")
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${PROJECT_BINARY_DIR} binary_in_source)
if(NOT binary_in_source)
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/>")
endif()

# The programs find everything else relative to themselves. What is installed is linked with the installed rpath,
# which holds in the build tree too, as its layout is the same: a build's rpath would name the build's folder, and
# the linker would take that into the build ID that the installation keeps.
set(RECASTER_LIBRARY_DIR lib/recaster)
# Programs that only the program runs, where Debian puts them.
set(RECASTER_HELPER_DIR libexec/recaster)
set(RECASTER_RESOURCE_DIR share/recaster)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${RECASTER_LIBRARY_DIR})
set(CMAKE_INSTALL_RPATH $ORIGIN)

set(RECASTER_CORE_HEADERS <algorithm> <functional> <memory> <optional> <QCoreApplication> <QDebug> <QImage> <QVariant>)
set(RECASTER_WIDGET_HEADERS ${RECASTER_CORE_HEADERS} <QAbstractItemView> <QApplication> <QDialog> <QPainter>)

# recaster_library(<name> [INTERFACE <folder of interfaces/>] [SOURCES <file>...])
# One of the program's shared libraries. Its own folder is private to it.
function(recaster_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" INTERFACE SOURCES)
    add_library(${name} SHARED ${arg_SOURCES})
    target_include_directories(${name} PRIVATE .)
    target_link_libraries(${name} PUBLIC Interfaces)
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
    set_target_properties(${name} PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
    if(arg_INTERFACE)
        file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/interfaces/${arg_INTERFACE}/*.h)
        target_sources(${name} PRIVATE ${headers})
    endif()
    install(TARGETS ${name} LIBRARY DESTINATION ${RECASTER_LIBRARY_DIR})
endfunction()

# Compiles the forms in the current folder's forms/ for the target.
# Not AUTOUIC: with Ninja it takes two builds to reach the sources that include an edited form.
function(recaster_forms target)
    file(GLOB forms CONFIGURE_DEPENDS forms/*.ui)
    qt_wrap_ui(headers ${forms})
    add_custom_target(${target}_forms DEPENDS ${headers})
    add_dependencies(${target} ${target}_forms)
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
    target_sources(${target} PRIVATE ${headers})
endfunction()
