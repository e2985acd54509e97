# One QtTest executable per tst_*.cpp, registered with CTest on the offscreen platform. A CORE test
# (one that opens no form) links the widget-free test support only, on its own precompiled headers.
# Database tests (LABELS db) also run once per server named in the environment
# (BIL_TEST_PROTOCOLS, e.g. "sqlite;postgresql;firebird"); the test itself exits 77
# when its server is not configured, which CTest counts as skipped.
function(bil_add_test source)
  cmake_parse_arguments(T "DB;CORE" "" "LIBS" ${ARGN})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  # Parsing Qt's headers is most of a test's compile time: every test of a kind shares one
  # precompiled copy.
  if(T_CORE)
    target_link_libraries(${name} PRIVATE bil_testsupport_core ${T_LIBS} Qt6::Test)
    target_precompile_headers(${name} REUSE_FROM bil_pch_testes_nucleo)
  else()
    target_link_libraries(${name} PRIVATE bil_testsupport ${T_LIBS} Qt6::Test)
    target_precompile_headers(${name} REUSE_FROM bil_pch_testes)
  endif()
  # A test includes its own moc output, so AUTOMOC's compilation unit is empty: loading the
  # precompiled headers (some 200 MB) would be its whole cost, about a second per test.
  set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp"
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  set(env "QT_QPA_PLATFORM=offscreen" "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg")
  if(T_DB)
    foreach(proto sqlite postgresql firebird)
      add_test(NAME ${name}.${proto} COMMAND ${name})
      set_tests_properties(${name}.${proto} PROPERTIES
        ENVIRONMENT "${env};BIL_TEST_PROTOCOL=${proto}"
        SKIP_RETURN_CODE 77 LABELS "db;${proto}" TIMEOUT 300)
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
  endif()
endfunction()
