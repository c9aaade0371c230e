# Fails when a file of game/shell, game/screens, game/run or game/store includes a header of
# game/questions (the questions build on those folders, never the other way round), or when a file
# under GAME_DIR is named outside the house style: PascalCase, named after what it holds. The
# program's entry, main.cpp, is the one file named by convention instead.
set(bad "")
foreach(folder shell screens run store)
  file(GLOB_RECURSE files "${GAME_DIR}/${folder}/*.h" "${GAME_DIR}/${folder}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]game/questions/")
    foreach(h ${hits})
      string(APPEND bad "\n  ${f}: ${h}")
    endforeach()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "a folder below the questions includes them:${bad}")
endif()

file(GLOB_RECURSE all_files RELATIVE "${GAME_DIR}" "${GAME_DIR}/*")
foreach(f ${all_files})
  get_filename_component(name "${f}" NAME)
  if(NOT name MATCHES "^[A-Z][A-Za-z0-9]*\\.(h|cpp|h\\.in)$" AND NOT f STREQUAL "main.cpp")
    string(APPEND bad "\n  game/${f}")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "files of the game named outside the house style (PascalCase .h / .cpp):${bad}")
endif()
