# yatai_export_headers(TARGET FOLDER): TARGET's users see the headers of
# src/FOLDER and nothing else of src/, so a folder that includes one it does
# not link (a lower layer including a higher one) fails to build. Each folder
# is reached through a link of its own in the build tree.
function(yatai_export_headers target folder)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
