# Fails when the file BINARY holds the text NEEDLE.
file(STRINGS "${BINARY}" hits REGEX "${NEEDLE}")
if(hits)
  message(FATAL_ERROR "${BINARY} holds \"${NEEDLE}\"")
endif()
