# The bundled content lives beside the program: the build draws assets/ and
# content/ with our own generator, copies them next to vs-zindle and adds the
# free fonts the content names.
set(ZINDLE_FONT_MAP
  "assets/fonts/vcr.ttf=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
  "assets/fonts/bahn.ttf=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
  "assets/fonts/liber.ttf=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
  "assets/fonts/pixel.otf=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  "assets/fonts/nokiafc22.ttf=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "assets/fonts/monsterrat.ttf=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
  # The fonts start-up registers from the content folder.
  "content/fonts/AmaticSC-Bold.ttf=/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf"
  "content/fonts/AmaticSC-Regular.ttf=/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf"
  "content/fonts/ariblk.ttf=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  "content/fonts/bahn.ttf=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
  "content/fonts/liber.ttf=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
  "content/fonts/liberbold.ttf=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
  "content/fonts/notosans.ttf=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "content/fonts/ptsans.ttf=/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"
)
set(font_outputs)
foreach(entry IN LISTS ZINDLE_FONT_MAP)
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 font_name)
  list(GET pair 1 font_source)
  set(out ${CMAKE_BINARY_DIR}/${font_name})
  get_filename_component(font_dir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${font_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font_source} ${out}
    DEPENDS ${font_source} VERBATIM)
  list(APPEND font_outputs ${out})
endforeach()

# The generator draws every picture and writes the data files that name
# them; it runs again only when it changes. The manifest lists what it wrote.
file(GLOB contentgen_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/contentgen/*.cpp)
add_executable(contentgen ${contentgen_sources})
target_link_libraries(contentgen PRIVATE ${ZINDLE_LINK_platform})
# The audio render is heavy arithmetic; optimised even in debug builds, it
# stays well under a minute.
target_compile_options(contentgen PRIVATE -O2)
set(ZINDLE_CONTENT_MANIFEST ${CMAKE_BINARY_DIR}/content-manifest.json)
add_custom_command(OUTPUT ${ZINDLE_CONTENT_MANIFEST}
  COMMAND contentgen ${CMAKE_BINARY_DIR} ${ZINDLE_CONTENT_MANIFEST}
  DEPENDS contentgen VERBATIM)

set(copy_commands)
foreach(dir assets content)
  list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${dir})
  if(EXISTS ${PROJECT_SOURCE_DIR}/${dir})
    list(APPEND copy_commands
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/${dir})
  endif()
endforeach()
add_custom_target(content ALL ${copy_commands} DEPENDS ${font_outputs} ${ZINDLE_CONTENT_MANIFEST} VERBATIM)
add_dependencies(vs-zindle content)

if(ZINDLE_TESTS)
  # Two runs of the generator must write the same bytes.
  add_test(NAME contentgen.deterministic
    COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:contentgen> -DWORK=${CMAKE_BINARY_DIR}/test-tmp/contentgen
            -P ${PROJECT_SOURCE_DIR}/tools/contentgen/CheckDeterminism.cmake)
endif()
