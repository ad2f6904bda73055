# Writes the service worker with a cache name from the built files' contents,
# so that every new build (and only a new build) replaces the offline copy.
#   cmake -DIN=sw.js.in -DOUT=sw.js -DDIR=<build> -DPROJECT_VERSION=x.y.z -P stamp_worker.cmake
set(parts "")
foreach(f tidyhome.js tidyhome.wasm tidyhome.data tidyhome.data.js index.html phone.js turn.svg)
  file(SHA256 ${DIR}/${f} h)
  string(APPEND parts ${h})
endforeach()
string(SHA256 all "${parts}")
string(SUBSTRING ${all} 0 16 TIDY_WEB_BUILD_ID)
configure_file(${IN} ${OUT} @ONLY)
