# Parameter tables, the EEPROM address map, EEPROM images and their decoding,
# the identifier code and the ECU kind. Pure code shared by the on-line link
# and the off-line editor.
target_sources(vork_link PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CodiceEE.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DecodificoEEPROM.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImmagineEE.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MappaEE.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabelleParametri.cpp)
