yatai_add_test(data_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/UtilityTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/master/MasterDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/master/LocaleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/master/TranslationCheckTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/save/SaveManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/save/StoreExportTest.cpp
  LIBS yatai_data)
target_compile_definitions(data_tests PRIVATE YATAI_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}/src")
