# Sources compiled on their own even in a unity build: each shares a file-scope name (a helper
# in an unnamed namespace, a fixture function of a header) with a neighbour of its program, which
# would meet in one unity file. A new file that does the same fails the test script's build with
# "redefinition of": give the helper a name of its own, or add the file here.
set(TINCTOR_UNITY_APART
  tests/app/correction_hand_back_test.cpp
  tests/app/correction_round_test.cpp
  tests/app/description_round_test.cpp
  tests/app/job_sheet_in_program_test.cpp
  tests/app/record_table_round_test.cpp
  tests/app/window_titles_test.cpp
  tests/app/workbench_hand_back_test.cpp
  tests/colour/hue_circle_model_test.cpp
  tests/colour/measurement_archive_test.cpp
  tests/colour/three_dye_solve_test.cpp
  tests/conversion/substitute_list_test.cpp
  tests/conversion/workbench_description_panel_test.cpp
  tests/conversion/workbench_shots_test.cpp
  tests/correction/record_table_test.cpp
  tests/dyedata/dye_selection_test.cpp
  tests/dyedata/levels_test.cpp
  tests/dyedata/screens_test.cpp
  tests/dyedata/selection_screen_test.cpp
  tests/engine/jobs/job_list_test.cpp
  tests/engine/jobs/job_save_crash_test.cpp
  tests/engine/jobs/job_save_test.cpp
  tests/engine/qc/qc_save_atomic_test.cpp
  tests/library/job_sheet_test.cpp
  tests/library/recipe_sheet_candidates_test.cpp
  tests/library/recipe_sheet_rendering_test.cpp
  tests/library/recipe_sheet_window_test.cpp
  tests/mainwindow/job_archive_test.cpp
  tests/mainwindow/layout_test.cpp
  tests/mainwindow/measure_refusal_test.cpp
  tests/mainwindow/pale_shade_correction_test.cpp
  tests/mainwindow/prediction_closed_loop_test.cpp
  tests/mainwindow/stale_figures_test.cpp
  tests/search/matching_run_test.cpp
  tests/search/mi_list_test.cpp
  tests/tools/demo_data_test.cpp
  tests/tools/demo_material_test.cpp
  tests/ui/entry_box_test.cpp
  tests/ui/form_test.cpp
)
