# The hardening Debian builds its packages with, taken from dpkg-buildflags for the builds a package
# is made from (Release, RelWithDebInfo): fortified string and memory functions, stack protector,
# format-string checks, and a read-only relocation table bound at start (relro, bindnow). The build
# type keeps its own optimisation and debug information; the file-prefix map, which dpkg takes from
# the folder it runs in, is left out.
find_program(AXIORA_DPKG_BUILDFLAGS dpkg-buildflags)
set(axiora_packaged_build OFF)
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$" AND NOT CMAKE_CROSSCOMPILING AND NOT AXIORA_SANITIZE
   AND NOT AXIORA_BUILD_FUZZ AND AXIORA_DPKG_BUILDFLAGS)
  set(axiora_packaged_build ON)
endif()
option(AXIORA_DEBIAN_HARDENING "Build with the hardening flags of dpkg-buildflags" ${axiora_packaged_build})

function(axiora_debian_flags out kind)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${AXIORA_DPKG_BUILDFLAGS} --get ${kind}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^(-g|-O[0-9s]?|-ffile-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

if(AXIORA_DEBIAN_HARDENING)
  axiora_debian_flags(cpp_flags CPPFLAGS)
  axiora_debian_flags(cxx_flags CXXFLAGS)
  axiora_debian_flags(ld_flags LDFLAGS)
  add_compile_options(${cpp_flags} ${cxx_flags})
  add_link_options(${ld_flags})
  message(STATUS "Debian hardening: ${cpp_flags} ${cxx_flags} ${ld_flags}")
endif()
