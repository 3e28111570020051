# The Windows system libraries behind the platform layer: COM and OLE
# Automation, the message box and screen, the shell folders, ODBC.
target_compile_definitions(brevantor_core PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
  _WIN32_WINNT=0x0601)
target_link_libraries(brevantor_core PUBLIC oleaut32 ole32 uuid user32 gdi32 shell32 odbc32)
# mingw's GCC 12 reports false -Wrestrict overlaps inside std::basic_string
# when it inlines string concatenation at -O2 and above (GCC bug 105329).
target_compile_options(brevantor_core PRIVATE -Wno-restrict)
