# Pictures of the windows: the picture table and the routines that put its
# pictures on controls; the shipped font they are drawn with.
target_sources(vork_shell_finestre PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Caratteri.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CaricoBitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Immagini.cpp)
