# The Windows cross build (cmake/i686-w64-mingw32.cmake): the plug-in module
# Draw.hpl and the host (alveron.exe, PluginIf.dll) on the toolchain's own
# Win32 headers, and the console checks that the Linux build's tests run
# under Wine. The platform stand-in and the other tests belong to the Linux
# build.

# The platform's own calls (vplatform/), without the stand-in's Win32
# headers, so that <windows.h> stays the toolchain's: the record types of the
# plug-in's resource tables, and what the host calls beyond Win32, which
# platform/native gives over the real system.
foreach(header resources input clock modal_driver observe screen system)
  configure_file(${CMAKE_SOURCE_DIR}/platform/win32/include/vplatform/${header}.h
                 ${CMAKE_BINARY_DIR}/include/vplatform/${header}.h COPYONLY)
endforeach()

add_subdirectory(common)
add_subdirectory(platform/mfc)
add_subdirectory(platform/native)
add_subdirectory(host/win32)

# The host's interface: its header for the plug-in, and an import library of
# PluginIf.dll made from the functions the header declares.
set(PLUGINIF_HEADER ${CMAKE_SOURCE_DIR}/host/include/PluginIf.h)
set(PLUGINIF_IMPORTS ${CMAKE_SOURCE_DIR}/cmake/PluginIfImports.cmake)
set(PLUGINIF_REFS ${CMAKE_BINARY_DIR}/pluginif/PluginIfFunctions.cpp)
add_custom_command(OUTPUT ${PLUGINIF_REFS}
  COMMAND ${CMAKE_COMMAND} -DMODE=refs -DHEADER=${PLUGINIF_HEADER} -DOUTPUT=${PLUGINIF_REFS} -P ${PLUGINIF_IMPORTS}
  DEPENDS ${PLUGINIF_HEADER} ${PLUGINIF_IMPORTS} VERBATIM)
add_library(pluginif_functions OBJECT ${PLUGINIF_REFS})
target_include_directories(pluginif_functions PRIVATE ${CMAKE_SOURCE_DIR}/host/include)

set(PLUGINIF_DEF ${CMAKE_BINARY_DIR}/pluginif/PluginIf.def)
set(PLUGINIF_IMPLIB ${CMAKE_BINARY_DIR}/pluginif/libPluginIf.dll.a)
add_custom_command(OUTPUT ${PLUGINIF_DEF}
  COMMAND ${CMAKE_COMMAND} -DMODE=def -DNM=${CMAKE_NM} -DOBJECT=$<TARGET_OBJECTS:pluginif_functions>
          -DOUTPUT=${PLUGINIF_DEF} -P ${PLUGINIF_IMPORTS}
  DEPENDS pluginif_functions $<TARGET_OBJECTS:pluginif_functions> ${PLUGINIF_IMPORTS} VERBATIM)
# --kill-at: the DLL exports the plain names, the import library binds the
# decorated ones the plug-in's calls use.
add_custom_command(OUTPUT ${PLUGINIF_IMPLIB}
  COMMAND ${CMAKE_DLLTOOL} --kill-at -d ${PLUGINIF_DEF} -D PluginIf.dll -l ${PLUGINIF_IMPLIB}
  DEPENDS ${PLUGINIF_DEF} VERBATIM)
add_custom_target(pluginif_implib DEPENDS ${PLUGINIF_IMPLIB})

add_library(PluginIfImports INTERFACE)
target_include_directories(PluginIfImports INTERFACE ${CMAKE_SOURCE_DIR}/host/include)
target_link_libraries(PluginIfImports INTERFACE ${PLUGINIF_IMPLIB})
add_dependencies(PluginIfImports pluginif_implib)

file(GLOB MODEL_SOURCES CONFIGURE_DEPENDS model/*.cpp)
add_library(drawmodel STATIC ${MODEL_SOURCES})
target_include_directories(drawmodel PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/include)
target_compile_options(drawmodel PRIVATE ${VELMORA_CP932_FLAGS})
target_compile_definitions(drawmodel PRIVATE $<$<NOT:$<CONFIG:Release>>:VELMORA_CHECK_UNDO>)
target_link_libraries(drawmodel PUBLIC vmfc PluginIfImports vcommon)

# The resources: the table the Linux module registers, written as a resource
# script by drawrc (a program of the build machine, built here with its own
# compiler) and compiled by windres.
include(ExternalProject)
ExternalProject_Add(drawrc
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/drawrc
  BINARY_DIR ${CMAKE_BINARY_DIR}/drawrc
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${CMAKE_BINARY_DIR}/drawrc/drawrc)
set(DRAW_RC_FOLDER ${CMAKE_BINARY_DIR}/rc)
set(DRAW_RC ${DRAW_RC_FOLDER}/Draw.rc)
file(GLOB DRAW_RESOURCE_TABLES CONFIGURE_DEPENDS res/*.cpp res/*.h)
add_custom_command(OUTPUT ${DRAW_RC}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DRAW_RC_FOLDER}
  COMMAND ${CMAKE_BINARY_DIR}/drawrc/drawrc ${DRAW_RC_FOLDER}
  DEPENDS drawrc ${CMAKE_BINARY_DIR}/drawrc/drawrc ${DRAW_RESOURCE_TABLES} VERBATIM)
enable_language(RC)
# The script's texts are wide literals; its code page is the plug-in's.
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 932")

# The module: every folder of the plug-in, its resources from the script
# instead of the table (which only the registration on Linux reads).
file(GLOB_RECURSE DRAW_SOURCES CONFIGURE_DEPENDS
  shell/*.cpp render/*.cpp interact/*.cpp ui/*.cpp)
add_library(Draw MODULE ${DRAW_SOURCES} res/Resources.cpp ${DRAW_RC} shell/Draw.def)
set_target_properties(Draw PROPERTIES PREFIX "" SUFFIX ".hpl")
target_include_directories(Draw PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(Draw PRIVATE ${VELMORA_CP932_FLAGS})
target_link_libraries(Draw PRIVATE drawmodel vmfc PluginIfImports vcommon)
# A module of a windowed program.
target_link_options(Draw PRIVATE -Wl,--subsystem,windows)

# The check of common/Cp932 on Windows, a console program run under Wine by
# the Linux build's tests.
add_executable(cp932_windows_check ${CMAKE_SOURCE_DIR}/tests/common/win32/Cp932WindowsCheck.cpp)
target_include_directories(cp932_windows_check PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(cp932_windows_check PRIVATE vcommon)

# The GDI comparison's cases drawn by the system's GDI, a console program run
# under Wine by the Linux build's tests (the compositor's blend included).
add_executable(gdi_cases_windows ${CMAKE_SOURCE_DIR}/tests/platform/gdi_cases.cpp
               ${CMAKE_SOURCE_DIR}/tests/platform/win32/gdi_cases_windows.cpp
               ${CMAKE_SOURCE_DIR}/render/OffscreenSurface.cpp)
target_include_directories(gdi_cases_windows PRIVATE ${CMAKE_SOURCE_DIR})
