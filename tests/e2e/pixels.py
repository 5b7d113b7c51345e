"""Counts the pixels of one kind in a 640 x 480 play shot, for the end-to-end scripts' checks.

Usage: pixels.py SHOT KIND [X1 X2 Y1 Y2]
  lit        not darkened by a fade
  logo       the title's yellow logo (top 130 rows)
  band-red   the game-over picture's band across y 160..330
  band-blue  the stage-clear picture's band (darker than the sky)
  band-teal  the custom-stage clear picture's band (darker than the sky)
  blood      blood drops below the band (y 340..452, x 100..580)
  hair-at    the girl's hair colour in the box X1..X2, Y1..Y2
"""
import sys

import numpy as np
from PIL import Image

a = np.asarray(Image.open(sys.argv[1]).convert('RGB')).astype(int)
r, g, b = a[..., 0], a[..., 1], a[..., 2]
kind = sys.argv[2]
band = (slice(160, 330), slice(0, 640))
below = (slice(340, 452), slice(100, 580))
if kind == 'lit':
    n = r + g + b > 240
elif kind == 'logo':
    n = ((r > 230) & (g > 150) & (b < 150))[0:130, :]
elif kind == 'band-red':
    n = ((r > g + 30) & (r > b))[band]
elif kind == 'band-blue':
    n = ((b > r + 30) & (b > g + 30) & (g < 110) & (r < 100))[band]
elif kind == 'band-teal':
    n = ((b > r + 40) & (g > r + 30) & (b > g) & (b < 190) & (r < 110))[band]
elif kind == 'blood':
    n = ((r > 150) & (g < 80) & (b < 90))[below]
elif kind == 'hair-at':
    x1, x2, y1, y2 = map(int, sys.argv[3:7])
    n = ((abs(r - 177) < 8) & (abs(g - 62) < 8) & (abs(b - 83) < 8))[y1:y2, x1:x2]
else:
    sys.exit('unknown kind ' + kind)
print(int(n.sum()))
