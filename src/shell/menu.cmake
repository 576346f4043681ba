# Menus, toolbar, command routing and the LED blink timers of the main window.
target_sources(vork_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AbilitoMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Comandi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Lampeggio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuPrincipale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TipoComp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TraduzioneMenu.cpp)
# The message box, the configuration and about dialogs, the button faces,
# the toolbar logo and the key handling they share; the companion utility
# opens them too.
target_sources(vork_shell_finestre PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AnteprimaTasti.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfSer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Facce.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Finestre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IconeBarra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Infor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogoBarra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Messaggio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceltaLingua.cpp)
