# Sources compiled on their own even in a unity build (TINCTOR_UNITY), one list for the libraries
# and the test programs. In one unity source, names at file scope (in an unnamed namespace or
# static) meet those of the neighbours: two alike fail with "redefinition of", but two overloads
# with different parameters, or a constant of the same name as one a neighbour takes from a
# header, silently change what the neighbour calls or reads; a `using namespace` reaches the
# files after it. A new file whose file-scope helper or constant has the name of another of its
# target's: give it a name of its own, or add the file here. An entry with a * stands for every
# file of its folder that the pattern matches.
set(TINCTOR_UNITY_APART
  # The windows' layout tables: each opens ui::layout_rows and names its own colours and sizes
  # (grey, black, RowH, build()) over the shared short names, which another table relies on.
  mainwindow/*_layout.cpp
  dyedata/*_layout.cpp
  search/*_layout.cpp
  correction/*_layout.cpp
  conversion/*_layout.cpp
  huecircle/*_layout.cpp
  qc/*_layout.cpp
  library/*_layout.cpp
  concept/*_layout.cpp
  # Window files with small helpers repeated from window to window (shown, back, fmt, q,
  # trimmedCaption, number, colour constants) or named like a neighbour's: until those move to a
  # shared home in ui/, each such file is compiled on its own.
  correction/correction_window.cpp
  correction/record_table.cpp
  dyedata/auxiliaries_edit_row.cpp
  dyedata/auxiliaries_list.cpp
  dyedata/basis_curve_blocks.cpp
  dyedata/dilution_series_patches.cpp
  dyedata/dilution_series_records.cpp
  dyedata/dye_editor.cpp
  dyedata/dye_levels.cpp
  dyedata/dye_record.cpp
  dyedata/ks_factor_editor.cpp
  huecircle/addition_page.cpp
  huecircle/bracketing_trials.cpp
  huecircle/curve_pages.cpp
  huecircle/description_hand_over.cpp
  huecircle/description_routines.cpp
  huecircle/description_window.cpp
  huecircle/dye_data_editor.cpp
  huecircle/hue_diagram.cpp
  library/mi_list_snapshot.cpp
  mainwindow/activation.cpp
  mainwindow/archive_selectors.cpp
  mainwindow/corrected_recipe.cpp
  mainwindow/evaluation_panel.cpp
  mainwindow/grid_entry.cpp
  mainwindow/guidance_prompts.cpp
  mainwindow/job_archive_view.cpp
  mainwindow/job_list.cpp
  mainwindow/label_options.cpp
  mainwindow/library_link.cpp
  mainwindow/main_window_life_cycle.cpp
  mainwindow/main_window_options.cpp
  mainwindow/phrase_picker.cpp
  mainwindow/recipe_calculation.cpp
  mainwindow/recipe_options.cpp
  mainwindow/reflectance_file_picker.cpp
  mainwindow/tool_navigation.cpp
  qc/live_cielab_window.cpp
  qc/whiteness_window.cpp
  search/auto_search.cpp
  search/auto_search_runs.cpp
  search/code_sets.cpp
  search/combination_counter.cpp
  search/dye_table.cpp
  search/dye_table_list.cpp
  search/dye_table_maintenance.cpp
  search/matching_run.cpp
  search/matching_run_pages.cpp
  search/mi_list.cpp
  search/mi_list_rows.cpp
  # Test files sharing a file-scope helper or a fixture function of a header with a neighbour.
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
  tests/search/mi_list_refusal_reasons_test.cpp
  tests/search/mi_list_refusal_shots_test.cpp
  tests/search/mi_list_test.cpp
  tests/search/mi_list_unfiled_work_sweep_test.cpp
  tests/tools/demo_data_test.cpp
  tests/tools/demo_material_test.cpp
  tests/ui/entry_box_test.cpp
  tests/ui/form_test.cpp
)
