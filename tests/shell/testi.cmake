# String tables, pictures and the use of their numbers in the sources.
vork_test(test_tabelle_testi SOURCES test_tabelle_testi.cpp BasiVuote.h
  LIBS vork_shell_core vork_resources)
vork_test(test_immagini SOURCES test_immagini.cpp LIBS vork_shell vork_resources)
vork_test(test_uso_testi SOURCES test_uso_testi.cpp BasiVuote.h
  LIBS vork_shell vork_resources)
target_compile_definitions(test_uso_testi PRIVATE VORK_SORGENTI="${CMAKE_SOURCE_DIR}/src")
