network shared
rw /home
