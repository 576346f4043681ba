# What the program loads at every start: none of the libraries that serve
# only a late, seldom used function (the access codes' PBKDF2 loads libcrypto
# when a code is checked), nor what Qt Network would pull in (Kerberos,
# GSSAPI, a proxy library).
#   cmake -DPROGRAMMA=<executable> -P librerie_avvio.cmake
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${PROGRAMMA}" RESOLVED_DEPENDENCIES_VAR caricate
     UNRESOLVED_DEPENDENCIES_VAR mancanti)
set(vietate "")
foreach(libreria ${caricate} ${mancanti})
  get_filename_component(nome "${libreria}" NAME)
  if(nome MATCHES "^lib(Qt6Network|crypto|ssl|gssapi_krb5|krb5|k5crypto|proxy)\\.so")
    list(APPEND vietate "${nome}")
  endif()
endforeach()
if(vietate)
  message(FATAL_ERROR "${PROGRAMMA} loads at start: ${vietate}")
endif()
