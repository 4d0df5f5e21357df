# The settings file, the message boxes of the application shell and Qt's own texts.
veltro_add_test(app IniFile SOURCES settings/IniFileTest.cpp LIBS veltro_settings)
veltro_add_test(app SettingsFile SOURCES settings/SettingsFileTest.cpp LIBS veltro_settings)
veltro_add_test(app SiteSettings SOURCES settings/SiteSettingsTest.cpp LIBS veltro_settings)
veltro_add_test(app SatIpServerSetting SOURCES settings/SatIpServerSettingTest.cpp LIBS veltro_settings)
veltro_add_test(app LanguageSetting SOURCES settings/LanguageSettingTest.cpp LIBS veltro_settings)
veltro_add_test(app ErrorReport SOURCES ui/ErrorReportTest.cpp LIBS veltro_ui)
veltro_add_test(app QtMessageBoxes SOURCES ui/QtMessageBoxesTest.cpp LIBS veltro_ui)
veltro_add_test(app QtTranslations SOURCES ui/QtTranslationsTest.cpp
    LIBS veltro_ui veltro_bases veltro_net Qt6::Network)
# The committed English catalogue, read as the file it is.
veltro_add_test(app EnglishCatalogue SOURCES ui/EnglishCatalogueTest.cpp LIBS Qt6::Core)
target_compile_definitions(test_app_EnglishCatalogue PRIVATE
    VELTRO_ENGLISH_CATALOGUE="${PROJECT_SOURCE_DIR}/translations/veltro_en.ts")
