# Runs velmora-host on a sample document made by velmora-sample, answering the
# dialog with OK, and checks the result code, the output and the screenshot.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${EMULATOR} ${BIN}/velmora-sample.exe rgba ${OUT}/in.png 200 150
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "velmora-sample failed: ${rc}")
endif()
execute_process(COMMAND ${EMULATOR} ${BIN}/velmora-host.exe ${BIN}/XVelmora.8bf ${OUT}/in.png
        ${OUT}/out.png --parameters --screenshot ${OUT}/dialog.png --params-file ${OUT}/params.bin
    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
message(STATUS "${out}")
if(NOT rc EQUAL 0 OR NOT out MATCHES "result: 0 \\(noErr\\)" OR NOT out MATCHES "dialog: \"Velmora\"")
    message(FATAL_ERROR "velmora-host did not run the plug-in to success")
endif()
foreach(f out.png dialog.png params.bin)
    if(NOT EXISTS ${OUT}/${f})
        message(FATAL_ERROR "velmora-host wrote no ${f}")
    endif()
endforeach()
execute_process(COMMAND ${EMULATOR} ${BIN}/velmora-host.exe ${BIN}/XVelmora.8bf ${OUT}/in.png
        ${OUT}/out2.png --answer cancel --params-file ${OUT}/params.bin
    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT out MATCHES "result: -128 \\(userCanceledErr\\)")
    message(FATAL_ERROR "Cancel was not reported as userCanceledErr:\n${out}")
endif()
