target_link_libraries(brevantor_core PUBLIC ${CMAKE_DL_LIBS})
