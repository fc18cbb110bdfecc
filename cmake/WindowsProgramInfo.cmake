# windows_program_info(TARGET <executable> PRODUCT <name> DESCRIPTION <text>
#                      [LONG_PATHS] [SYSTEM_DPI_SCALING])
#
# Building for Windows, gives the program a version resource (product, description and the
# project's version, shown by Explorer under Properties, Details) and a manifest: runs as the
# user who starts it, on the Windows versions it names. The file names and the architecture
# follow from the target and the compiler. Elsewhere it does nothing.
#
# LONG_PATHS: the program opens paths longer than MAX_PATH (260 characters) where Windows 10
# allows them (LongPathsEnabled); its file calls are the wide ones, which take such paths.
# SYSTEM_DPI_SCALING: the program draws for 96 dots per inch and Windows scales its window up
# on a screen with more, so that a window of fixed pixel size keeps the size its user knows
# instead of shrinking on a high-DPI screen.
#
# The manifest leaves the process code page alone on purpose: the programs speak UTF-16 to
# Windows through its wide-character calls, which work on every Windows, while the UTF-8
# code page of a manifest would take effect only from Windows 10 version 1903 on.

set(WINDOWS_PROGRAM_INFO_DIR "${CMAKE_CURRENT_LIST_DIR}")

function(windows_program_info)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(info "LONG_PATHS;SYSTEM_DPI_SCALING" "TARGET;PRODUCT;DESCRIPTION" "" ${ARGN})
  if(NOT info_TARGET OR NOT info_PRODUCT OR NOT info_DESCRIPTION)
    message(FATAL_ERROR "windows_program_info: TARGET, PRODUCT and DESCRIPTION are needed")
  endif()
  set(info_product "${info_PRODUCT}")
  set(info_description "${info_DESCRIPTION}")
  get_target_property(info_name ${info_TARGET} OUTPUT_NAME)
  if(NOT info_name)
    set(info_name ${info_TARGET})
  endif()
  set(parts ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR})
  foreach(part PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
      list(APPEND parts 0)
    else()
      list(APPEND parts ${PROJECT_VERSION_${part}})
    endif()
  endforeach()
  list(JOIN parts "," info_version_commas)
  list(JOIN parts "." info_version_dots)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(info_architecture amd64)
  else()
    set(info_architecture x86)
  endif()
  set(info_settings "")
  if(info_LONG_PATHS)
    string(APPEND info_settings
      "      <longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true</longPathAware>\n")
  endif()
  if(info_SYSTEM_DPI_SCALING)
    string(APPEND info_settings
      "      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">false</dpiAware>\n"
      "      <dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">unaware</dpiAwareness>\n")
  endif()
  set(info_windows_settings "")
  if(info_settings)
    set(info_windows_settings
      "  <application xmlns=\"urn:schemas-microsoft-com:asm.v3\">\n    <windowsSettings>\n${info_settings}    </windowsSettings>\n  </application>\n")
  endif()
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${info_TARGET}_programInfo")
  set(info_manifest "${dir}/program.manifest")
  configure_file("${WINDOWS_PROGRAM_INFO_DIR}/windowsProgram.manifest.in" "${info_manifest}" @ONLY)
  configure_file("${WINDOWS_PROGRAM_INFO_DIR}/windowsProgramInfo.rc.in" "${dir}/programInfo.rc" @ONLY)
  target_sources(${info_TARGET} PRIVATE "${dir}/programInfo.rc")
  set_source_files_properties("${dir}/programInfo.rc" TARGET_DIRECTORY ${info_TARGET}
                              PROPERTIES OBJECT_DEPENDS "${info_manifest}")
endfunction()
