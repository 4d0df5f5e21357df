# The history window, opened from the main window, against a history held in memory.
veltro_add_test(app HistoryWindow SOURCES history/HistoryWindowTest.cpp LIBS veltro_app)
