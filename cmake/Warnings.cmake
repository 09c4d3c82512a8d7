# Warning flags shared by every target of the project.
function(axiora_warnings target)
  if(MSVC)
    # Microsoft's compiler (a Windows build without the presets): its own warning level.
    target_compile_options(${target} PRIVATE /W4 /permissive-)
    if(AXIORA_WERROR)
      target_compile_options(${target} PRIVATE /WX)
    endif()
    return()
  endif()
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-qual
    -Wformat=2 -Wimplicit-fallthrough -Wold-style-cast -Woverloaded-virtual)
  if(AXIORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Collects the sources of one side of the program: the core takes the .cpp files directly in each
# area folder, the Qt side the ones in each area's qt/ subfolder.
function(axiora_collect out base)
  set(files)
  foreach(area ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS "${base}/${area}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
