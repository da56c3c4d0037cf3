# The bundled content lives beside the program: the build copies assets/ and
# content/ next to vs-zindle and adds the free fonts the content names.
set(ZINDLE_FONT_MAP
  "vcr.ttf=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
  "bahn.ttf=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
  "liber.ttf=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
  "pixel.otf=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  "nokiafc22.ttf=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "monsterrat.ttf=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
)
set(font_outputs)
foreach(entry IN LISTS ZINDLE_FONT_MAP)
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 font_name)
  list(GET pair 1 font_source)
  set(out ${CMAKE_BINARY_DIR}/assets/fonts/${font_name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font_source} ${out}
    DEPENDS ${font_source} VERBATIM)
  list(APPEND font_outputs ${out})
endforeach()
set(copy_commands)
foreach(dir assets content)
  list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${dir})
  if(EXISTS ${PROJECT_SOURCE_DIR}/${dir})
    list(APPEND copy_commands
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/${dir})
  endif()
endforeach()
add_custom_target(content ALL ${copy_commands} DEPENDS ${font_outputs} VERBATIM)
add_dependencies(vs-zindle content)
