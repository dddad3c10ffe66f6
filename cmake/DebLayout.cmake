# Run by CPack on its staging tree: Debian puts a game's executable in
# /usr/games (section games) where `make install` uses bin/. Both sit one level
# below the prefix, so the executable still finds ../share/yatai.
set(_usr "${CPACK_TEMPORARY_DIRECTORY}/usr")
if(EXISTS "${_usr}/bin")
  file(RENAME "${_usr}/bin" "${_usr}/games")
endif()
