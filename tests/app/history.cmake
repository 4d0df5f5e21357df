# The history window, opened from the main window, against a history held in memory.
veltro_add_test(app HistoryWindow SOURCES history/HistoryWindowTest.cpp LIBS veltro_app)
# The plot of the history window on its own: its date axis, a first run, the runs of one day.
veltro_add_test(app HistoryPlot SOURCES history/HistoryPlotTest.cpp LIBS veltro_app)
