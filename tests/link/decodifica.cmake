# Parameter tables, address map, images and their decoding.
vork_test(test_mappaee SOURCES test_mappaee.cpp LIBS vork_link)
target_compile_definitions(test_mappaee PRIVATE DATI_TEST="${CMAKE_CURRENT_LIST_DIR}/dati")
vork_test(test_codiceee SOURCES test_codiceee.cpp LIBS vork_link)
vork_test(test_immagineee SOURCES test_immagineee.cpp LIBS vork_link)
vork_test(test_decodificoeeprom SOURCES test_decodificoeeprom.cpp LIBS vork_link)
